#pragma once

// Fakes of the hooks through which the model calls up into the program, for tests to install in
// place of the program's windows: the main window's host, the list pickers and the module-save
// questions. A question or showing without a scripted answer fails the running test.

#include "ListPicker.h"
#include "ModelHost.h"
#include "ModuleSaveQuestions.h"
#include "SornError.h"

#include <QList>
#include <QStringList>
#include <QtTest/QtTest>

#include <optional>

// Counts the floor-width label refreshes and answers the snap switch with `snap`.
class FakeModelHost : public ModelHost
{
public:
    int refreshes = 0;
    bool snap = false;

    void refreshFloorWidthLabel() override { ++refreshes; }
    bool Opt_SnapArt() const override { return snap; }
};

// A list picker that records the rows of every showing and answers with the next scripted row
// (-1 for none).
class ScriptedPicker : public ListPicker
{
public:
    struct Showing
    {
        QStringList rows;
        QList<int32_t> data;
    };

    QList<int32_t> answers; // the row each showing answers, in order
    QList<Showing> shown;   // what each showing offered

    void Clear() override
    {
        current_ = Showing();
        selected_ = -1;
    }
    void AddItem(const QString &text, int32_t datum = 0) override
    {
        current_.rows << text;
        current_.data << datum;
    }
    void ShowModal() override
    {
        shown << current_;
        if (answers.isEmpty()) {
            QTest::qFail("a picker was shown without a scripted answer", __FILE__, __LINE__);
            selected_ = -1;
            return;
        }
        selected_ = answers.takeFirst();
    }
    int32_t ListIndex() override { return selected_; }
    int32_t ItemData(int32_t index) override
    {
        if (index < 0 || index >= current_.data.size())
            raiseError(381);
        return current_.data.at(index);
    }

private:
    Showing current_;
    int32_t selected_ = -1;
};

// Module-save questions that record what was asked and give the next scripted answer
// (std::nullopt: the user cancelled).
class ScriptedModuleSaveQuestions : public ModuleSaveQuestions
{
public:
    struct Question
    {
        bool database = false; // a save into the catalogue database, else into a file
        int32_t type = 0;
    };

    QList<std::optional<ModuleSaveValues>> answers;
    QList<Question> asked;

    std::optional<ModuleSaveValues> AskDatabaseSave(int32_t type) override { return answer(true, type); }
    std::optional<ModuleSaveValues> AskFileSave(int32_t type) override { return answer(false, type); }

private:
    std::optional<ModuleSaveValues> answer(bool database, int32_t type)
    {
        asked << Question{database, type};
        if (answers.isEmpty()) {
            QTest::qFail("a save question was asked without a scripted answer", __FILE__, __LINE__);
            return std::nullopt;
        }
        return answers.takeFirst();
    }
};
