#pragma once

#include "data/tables/sheet_target.h"

/// A table of names in rows and levels in columns, of which one level's column is read.
/// `levelId` is the level's number within its location and its letter, such as "7b".
class LevelColumnSheet : public SheetTarget {
public:
    void SetColumnNames(const SheetRow& columnNames) final;
    void AddRow(const SheetRow& row) final;

protected:
    LevelColumnSheet(std::string nameColumn, const std::string& levelId);

    virtual void AddCell(const std::string& name, const std::string& cell) = 0;
    virtual std::string MissingColumnWarning() const = 0;

    std::string _levelId;
    std::string _rowPlace;  // of the row being read, for reports

private:
    std::string _nameColumn;
};

/// Which order targets a level switches off (an empty cell) or locks ("L").
class OrderTargetsSheet : public LevelColumnSheet {
public:
    OrderTargetsSheet(const std::string& text, const std::string& levelId);

    const std::set<std::string>& Disabled() const { return _disabled; }
    /// For a target whose upgrade has not been bought.
    void Disable(const std::string& name) { _disabled.insert(name); }
    const std::set<std::string>& Locked() const { return _locked; }

private:
    void AddCell(const std::string& name, const std::string& cell) override;
    std::string MissingColumnWarning() const override;

    std::set<std::string> _disabled;
    std::set<std::string> _locked;
};

/// Where the critter may show itself in a level.
class CritterSheet : public LevelColumnSheet {
public:
    CritterSheet(const std::string& text, const std::string& levelId);

    const std::set<std::string>& Enabled() const { return _enabled; }

private:
    void AddCell(const std::string& name, const std::string& cell) override;
    std::string MissingColumnWarning() const override;

    std::set<std::string> _enabled;
};

/// What a level adds to the balance values.
class LevelModifiersSheet : public LevelColumnSheet {
public:
    LevelModifiersSheet(const std::string& text, const std::string& levelId);

    engine::OrderedMap<std::string, float> levelModifiers;

private:
    void AddCell(const std::string& name, const std::string& cell) override;
    std::string MissingColumnWarning() const override;
};
