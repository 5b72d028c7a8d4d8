// A gamepad for the window tests. Preloaded into a program, it plugs one of SDL's virtual controllers in as soon as
// the program has started SDL's gamepads, and works it by the lines that the test appends to the file named by
// VIRTUAL_PAD_COMMANDS:
//   press BUTTON, release BUTTON   BUTTON: south east west north leftshoulder rightshoulder start back
//                                          dpup dpdown dpleft dpright
//   axis AXIS VALUE                AXIS: leftx lefty, VALUE from -1 to 1 with right and down positive, as SDL has it
//   unplug, plug
// A line takes effect at most every 50 ms, so that each change reaches the program as an event of its own.

#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <SDL.h>
#include <dlfcn.h>

namespace {

constexpr auto kCommandPeriod = std::chrono::milliseconds(50);

struct Pad {
    SDL_Joystick* joystick = nullptr;
    std::streamoff readUpTo = 0;
    std::deque<std::string> pending;
    std::chrono::steady_clock::time_point nextCommand;
    bool started = false;
};

Pad& ThePad() {
    static Pad pad;
    return pad;
}

int VirtualDeviceIndex() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickIsVirtual(i)) return i;
    }
    return -1;
}

void Plug(Pad& pad) {
    if (pad.joystick) return;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    pad.joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (!pad.joystick) std::fprintf(stderr, "virtual pad: %s\n", SDL_GetError());
}

void Unplug(Pad& pad) {
    if (!pad.joystick) return;
    SDL_JoystickClose(std::exchange(pad.joystick, nullptr));
    SDL_JoystickDetachVirtual(VirtualDeviceIndex());
}

void ReadNewLines(Pad& pad) {
    const char* path = std::getenv("VIRTUAL_PAD_COMMANDS");
    if (!path) return;
    std::ifstream file(path);
    file.seekg(pad.readUpTo);
    std::string line;
    while (std::getline(file, line)) {
        if (file.eof()) break;  // a line still being written
        pad.readUpTo = file.tellg();
        if (!line.empty()) pad.pending.push_back(line);
    }
}

void Apply(Pad& pad, const std::string& command) {
    std::istringstream words(command);
    std::string verb, name;
    float value = 0;
    words >> verb >> name >> value;
    if (verb == "plug") return Plug(pad);
    if (verb == "unplug") return Unplug(pad);
    if (!pad.joystick) return;
    if (verb == "press" || verb == "release") {
        // SDL names the face buttons by their letters.
        constexpr std::pair<const char*, const char*> kFaces[] = {
            {"south", "a"}, {"east", "b"}, {"west", "x"}, {"north", "y"}};
        for (const auto& [place, letter] : kFaces) {
            if (name == place) name = letter;
        }
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button != SDL_CONTROLLER_BUTTON_INVALID) {
            SDL_JoystickSetVirtualButton(pad.joystick, button, verb == "press" ? 1 : 0);
            return;
        }
    } else if (verb == "axis") {
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis != SDL_CONTROLLER_AXIS_INVALID) {
            SDL_JoystickSetVirtualAxis(pad.joystick, axis, static_cast<Sint16>(value * SDL_JOYSTICK_AXIS_MAX));
            return;
        }
    }
    std::fprintf(stderr, "virtual pad: no such command: %s\n", command.c_str());
}

void Drive() {
    Pad& pad = ThePad();
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (!std::exchange(pad.started, true)) {
        // The window of a test has no window manager to give it the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        Plug(pad);
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < pad.nextCommand) return;
    ReadNewLines(pad);
    if (pad.pending.empty()) return;
    Apply(pad, pad.pending.front());
    pad.pending.pop_front();
    pad.nextCommand = now + kCommandPeriod;
}

}  // namespace

extern "C" int SDL_PollEvent(SDL_Event* event) {
    static const auto real = reinterpret_cast<int (*)(SDL_Event*)>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    Drive();
    return real(event);
}
