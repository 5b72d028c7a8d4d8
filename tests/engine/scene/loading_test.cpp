/*
 * Checks how scenes and templates written in JSON become objects: parameters, overrides,
 * references between parts, copies, and the reports for mistakes. The fixture registers the
 * component names that the JSON uses and puts two templates in place. LoadObjects then builds a
 * scene from text, and the tests read the result from the probes or the complaints from
 * Faults::Take.
 */
#include <gmock/gmock.h>

#include "support/probe.h"
#include "support/runtime_test.h"

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Needy : public Component {
    // Unless the JSON fills partner, loading reports that Needy needs it.
    void Describe(Fields& fields) override { fields("partner", _partner); }
    Handle<Probe> _partner;
};

class Loading : public RuntimeTest {
protected:
    Loading() {
        Service<Registry>().Add<Probe>("Probe");
        Service<Registry>().Add<Needy>("Needy");
        // A value that is just "$watts" becomes the number itself, while "${kind}" is put into the
        // text around it. "#Bulb" finds a part by name, here two levels down, "./Shade" starts at
        // the component's own object and "~" at the root of the template. "argument" is passed in
        // place of the raised value.
        Files::Override("templates/things/lamp.json", R"({
            "parameters": {"watts": 40, "kind": "plain"},
            "components": {"Probe": {"number": "$watts", "text": "a ${kind} lamp", "other": "#Bulb", "mood": "Merry",
                                     "pairs": [{"count": 2, "place": "~/Shade"}],
                                     "onPoke": [{"target": "#Bulb", "call": "SetNumber"},
                                                {"target": "./Shade", "call": "SetActive", "argument": false}]}},
            "children": [{"name": "Shade", "children": [{"name": "Bulb", "components": {"Probe": {"other": "~"}}}]},
                         {"name": "Cord"}]})");
        Files::Override("templates/loop.json", R"({"children": [{"template": "loop"}]})");
    }

    static Handle<Probe> ProbeAt(std::string_view path) { return FindByName(path)->GetComponent<Probe>(); }
};

TEST_F(Loading, TemplatesTakeParametersAndOverrides) {
    // In Tall, null removes Cord and leaves one child, and "/lamp" leads the Bulb's "other" out of
    // its template to the first lamp. The layer reaches the Bulb too, though it is set on the root
    // only.
    LoadObjects(R"({"template": "things/lamp"},
                   {"name": "Tall", "template": "things/lamp", "with": {"watts": 60, "kind": "tall"}, "layer": "UI",
                    "components": {"Probe": {"tint": "#ff000080"}},
                    "overrides": {"Cord": null, "#Bulb": {"scale": 2, "components": {"Probe": {"other": "/lamp"}}}}})");
    const auto plain = ProbeAt("lamp"), tall = ProbeAt("Tall");
    EXPECT_EQ(plain->number, 40);
    EXPECT_EQ(tall->number, 60);
    EXPECT_EQ(tall->text, "a tall lamp");
    EXPECT_EQ(tall->mood, Probe::Mood::Merry);
    EXPECT_EQ(tall->tint, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(tall->other, ProbeAt("Tall/Shade/Bulb"));
    EXPECT_EQ(tall->other->other, plain);
    EXPECT_EQ(tall->other->GetObject()->Layer(), Layers::FromName("UI"));
    EXPECT_EQ(tall->other->GetObject()->LocalScale(), Vec2(2, 2));
    EXPECT_EQ(tall->GetObject()->ChildCount(), 1);
}

TEST_F(Loading, ACopyRefersToItsOwnParts) {
    LoadObjects(R"({"name": "Maker", "components": {"Probe": {"other": "@things/lamp"}}})");
    Probe::TakeCalls();
    // The template stays because the Maker's field refers to it; in the next test only a local
    // handle does, and it is released.
    Resources::ReleaseUnused();
    const Handle<Probe> original = ProbeAt("Maker")->other;
    // Counts only the Maker: parts of a template are not found, even with inactive objects
    // included.
    EXPECT_EQ(FindAllOfType<Probe>(Inactive::Include).size(), 1u);

    const Handle<Probe> copy = Instantiate(original, {1, 2, 3});
    EXPECT_THAT(Probe::TakeCalls(),
                ElementsAre("lamp(Clone).Create", "Bulb.Create", "lamp(Clone).Enable", "Bulb.Enable"));
    EXPECT_EQ(copy->other->other, copy);
    EXPECT_EQ(copy->other->Position(), Vec3(1, 2, 3));

    // Clear leaves the calls written in the JSON in place, so 9 still reaches the copy's own Bulb
    // and its own Shade is switched off.
    copy->onPoke.Clear();
    copy->onPoke.Raise(9);
    EXPECT_EQ(copy->other->number, 9);
    EXPECT_EQ(original->other->number, 1);
    EXPECT_FALSE(copy->pairs.at(0).place->IsActiveSelf());
}

TEST_F(Loading, ATemplateThatNothingKeepsIsReleased) {
    const auto lamp = Templates::Load("things/lamp");
    const auto copy = Instantiate(lamp);
    Resources::ReleaseUnused();
    EXPECT_FALSE(lamp);
    EXPECT_TRUE(copy->GetComponent<Probe>()->other);
}

TEST_F(Loading, EachMistakeIsReportedWithItsPlaceAndTheRestLoads) {
    const std::pair<const char*, const char*> mistakes[] = {
        {R"({"components": {"Kettle": {}}})", "unknown component \"Kettle\""},
        {R"({"components": {"Probe": {"colour": 1}}})", "no field \"colour\""},
        {R"({"components": {"Probe": {"number": "two"}}})", "expected a number"},
        {R"({"components": {"Probe": {"mood": "Sad"}}})", "Grim, Calm, Merry"},
        {R"({"components": {"Probe": {"other": "./Nobody"}}})", "leads nowhere"},
        {R"({"components": {"Probe": {"other": "/Fine"}}})", "leads to no Probe"},
        {R"({"components": {"Probe": {"onPoke": [{"call": "Explode"}]}}})", "no method \"Explode\""},
        {R"({"components": {"Needy": {}}})", "needs partner"},
        {R"({"template": "absent"})", "no readable template"},
        {R"({"template": "things/lamp", "with": {"volts": 1}})", "no parameter \"volts\""},
        {R"({"template": "things/lamp", "overrides": {"Plug": {}}})", "no \"Plug\""},
        {R"({"postion": [1, 2]})", "unknown key"},
        {R"({"position": [1]})", "list of 3 numbers"},
        {R"(7)", "expected an object"},
    };
    for (const auto& [object, complaint] : mistakes) {
        const auto scene = LoadObjects(std::string("\n") + object + R"(, {"name": "Fine"})");
        EXPECT_THAT(Faults::Take(), ElementsAre(AllOf(HasSubstr("scenes/test.json:2:"), HasSubstr(complaint))))
            << object;
        EXPECT_EQ(scene->Roots().back()->Name(), "Fine");
    }
}

TEST_F(Loading, UnusableFilesAreReportedAndGiveNothing) {
    LoadObjects(R"({"template": "loop"})");
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("contains itself")));
    EXPECT_FALSE(LoadObjects("{\n\n]"));
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("scenes/test.json:3:")));

    const Operation load = Scenes::LoadAsync("absent");
    RunFrames();
    EXPECT_TRUE(load->HasFailed());
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("absent")));
}

}  // namespace
