#pragma once

// A list picker for tests: records the rows of every showing and answers with the next scripted
// row (-1 for none). A showing without a scripted answer fails the running test.

#include "ListPicker.h"
#include "SornError.h"

#include <QList>
#include <QStringList>
#include <QtTest/QtTest>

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
