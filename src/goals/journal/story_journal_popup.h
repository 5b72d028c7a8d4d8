#pragma once

#include "ui/popups/scrollable_popups.h"

class JournalRow;

/// A list of levels whose story scenes can be played. The rows exist from a fill until it closes.
class JournalPopup : public ScrollRectPopup {
public:
    /// In place of an episode id: the whole game.
    static constexpr const char* kAllEpisodes = "all";

    void Describe(engine::Fields& fields) override;

    using Popup::Open;
    void Open(const std::string& episodeId);
    using Popup::Close;
    void Close() override;

    void Fill(const std::string& episodeId);
    void CreateRow(const std::string& levelName, int index);
    const std::vector<Handle<JournalRow>>& Rows() const { return _rowList; }

    Handle<engine::Object> layoutGroup;
    Handle<JournalRow> rowTemplate;

protected:
    virtual void CreateRows(const std::string& episodeId) = 0;
    /// Numbers them from 1, leaves out the additional levels, and returns the last number.
    int CreateLevelRows(const std::vector<std::string>& levels);

private:
    void ClearRows();

    std::vector<Handle<JournalRow>> _rowList;
};

/// The player's journal: one episode in the free-to-play edition, the whole story in the premium one.
class StoryJournalPopup : public JournalPopup {
public:
    void Init() override;

private:
    void CreateRows(const std::string& episodeId) override;
    Routine CheckIntroCutsceneSheet();
    Routine CheckOutroCutsceneSheet();

    bool _introSheetAvailable = false;
    bool _outroSheetAvailable = false;
};

/// The developers' journal, of regular levels only.
class StoryJournal : public JournalPopup {
private:
    void CreateRows(const std::string& episodeId) override;
};
