#pragma once

// The new-project wizard in tests: a copy of the demo catalogue (so that a test may change rows),
// the program folder's pictures, a translator that answers from the demo language with a few
// texts of the test's own, and answers to the wizard's modal prompt.

#include "../catalogue/CatalogueFixture.h"
#include "DemoProgram.h"
#include "ProgramState.h"
#include "RecordingWizardHost.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "frmFixedOrCustomDoor.h"
#include "frmNew.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>

namespace WizardFixture {

// The demo language, with texts of the test's own; a key in `missing` is one the language lacks.
class Translator : public TextTranslator
{
public:
    QHash<QString, QString> texts;
    QSet<QString> missing;

    QString TranslateControl(const QString &key) override
    {
        const QString bare = key.trimmed();
        if (missing.contains(bare))
            return key;
        const auto own = texts.constFind(bare);
        return own != texts.constEnd() ? own.value() : gLanguage().TranslateControl(key);
    }
};

inline Translator &translator()
{
    static Translator t;
    return t;
}

// A copy of the demo catalogue in the test's home, read for the product concept; the test's
// translator installed with its own texts cleared.
inline bool loadDemoCopy(int16_t productConcept)
{
    ProgramState::closeProject();
    ProgramState::releaseProgramObjects(); // the language of an earlier load among them
    CatalogueLists::reset();
    resetGCon();
    CatalogueProcedures::install();
    const QString copy = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("wizard-demo.db"));
    QFile::remove(copy);
    if (!QFile::copy(TestSupport::demoCatalogue(), copy))
        return false;
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!gCon().Connect(QStringLiteral("sqlite:") + copy))
        return false;
    gProductConcept() = productConcept;
    gRegionId() = 1;
    modMain::LoadCatalogue(CatalogueSelection{productConcept, 1, 1});
    if (!gLanguage().Create(gCon(), 1))
        return false;
    translator().texts.clear();
    translator().missing.clear();
    TextTranslator::install(&translator());
    return true;
}

// The translation the wizard shows for a key.
inline QString T(const char *key) { return translator().TranslateControl(QString::fromLatin1(key)); }

// Runs `answer` on the modal window named `name` once it is open; `seen` counts the windows met.
inline void whenModal(const QString &name, std::function<void(QWidget &)> answer, int *seen = nullptr)
{
    QTimer::singleShot(0, qApp, [name, answer, seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name)
            return;
        if (seen)
            ++*seen;
        answer(*modal);
    });
}

// The fixed-or-free prompt answered: the option with that index selected by a click (none: left
// as it opened), then ended by OK or by its close box.
inline void answerWidthPrompt(int option, bool byCloseBox, int *seen = nullptr)
{
    whenModal(
        QStringLiteral("frmFixedOrCustomDoor"),
        [option, byCloseBox](QWidget &w) {
            auto &prompt = static_cast<frmFixedOrCustomDoor &>(w);
            if (option >= 0)
                prompt.optFixedOrCustom[option]->click();
            if (byCloseBox)
                prompt.close();
            else
                prompt.Command1->click();
        },
        seen);
}

// The option of the door kind with that id on step 0; none when the kind is not offered.
inline QRadioButton *kindOption(frmNew &w, int kind)
{
    for (size_t i = 1; i < w.optDoorType.size(); ++i)
        if (w.optDoorType[i]->property("Tag").toString() == QString::number(kind))
            return w.optDoorType[i];
    return nullptr;
}

// A left click near the control's top left corner, where the wizard's picture buttons take it.
inline void click(QWidget *target) { QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5)); }

// Types into a box and leaves it, as the user's Tab does.
inline void type(QLineEdit *box, const QString &text)
{
    box->clear();
    QTest::keyClicks(box, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

// The item data of a combo's entries, in order.
inline QList<int> comboData(const QComboBox *combo)
{
    QList<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i).toInt();
    return data;
}

// Settings and message boxes of earlier cases forgotten, the demo copy loaded for the concept.
inline bool freshCase(int16_t productConcept)
{
    ProgramState::resetSettings();
    ProgramState::clearMessages();
    return loadDemoCopy(productConcept);
}

// Once per test program: a fresh home with the program folder laid out from the build (its
// pictures and the registered door preview).
inline bool layOutProgram()
{
    TestSupport::resetHome();
    return DemoProgram::layOut();
}

// A fresh case as above, with nothing the wizard asked of `host` before it.
inline bool freshCase(RecordingWizardHost &host, int16_t productConcept)
{
    const bool loaded = freshCase(productConcept);
    host.calls.clear();
    return loaded;
}

// Ends a run that a check stopped halfway, so that a modal wizard never waits on the test.
struct CancelOnExit
{
    QDialog &window;
    ~CancelOnExit()
    {
        if (window.isVisible())
            window.reject();
    }
};

} // namespace WizardFixture
