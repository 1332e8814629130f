// Every file the program writes is replaced as a whole. A write that fails part-way (a full disk,
// here a file-size limit) or cannot start (a folder the user may not write) reports the failure to
// its caller and leaves the old file exactly as it was, with no temporary file beside it.
#include "CModule.h"
#include "FakeHooks.h"
#include "OpenProject.h"
#include "PrinterSurface.h"
#include "PrivateProfile.h"
#include "SornError.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "TextFile.h"
#include "TextTranslator.h"
#include "modProject.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest/QtTest>

#include <grp.h>
#include <unistd.h>

// A writer as its caller meets it: the number of the error it reported, 0 when it reported success.
using Writer = std::function<int32_t()>;
Q_DECLARE_METATYPE(Writer)

namespace {

class KeyTranslator : public TextTranslator
{
public:
    QString TranslateControl(const QString &key) override { return key; }
};

QString programFile(const QString &name) { return TestSupport::programFolder() + u'/' + name; }

// Saves the open project as a module or favourite file under the name the user gives. The error
// a failed save shows in its box ("75: ...") is the number reported.
int32_t saveModuleFile(int32_t type, const QString &name)
{
    ScriptedModuleSaveQuestions questions;
    ModuleSaveValues typed;
    typed.name = name;
    questions.answers << typed;
    ModuleSaveQuestions::install(&questions);
    CModule().SaveModuleDisk(gProject(), type);
    ModuleSaveQuestions::install(nullptr);
    static const QRegularExpression error(QStringLiteral("^(\\d+): "));
    for (const auto &shown : TestSupport::messages().shown()) {
        if (const auto match = error.match(shown.box.text); match.hasMatch())
            return match.captured(1).toInt();
    }
    return 0;
}

QStringList listing(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext())
        entries << it.next();
    entries.removeAll(programFile(QStringLiteral("error.xml")));
    entries.sort();
    return entries;
}

} // namespace

class FileWritersTest : public QObject
{
    Q_OBJECT

    KeyTranslator translator_;
    QString readOnly_;

private slots:
    void initTestCase() { TextTranslator::install(&translator_); }
    void cleanupTestCase() { TextTranslator::install(nullptr); }
    void init()
    {
        TestSupport::resetHome();
        TestSupport::messages().clear();
        gProject() = std::make_shared<SornProject>();
        SornProject &project = *gProject();
        project.TotalViews = 1;
        project.CreateViews();
        project.LetHeight(2400);
        project.LetWidth(2400);
        auto item = std::make_shared<cItem>();
        item->gId = 101;
        item->gCV = AxisVector(600, 2000, 500);
        project.currentView().gItems = {item};
    }
    void cleanup()
    {
        if (!readOnly_.isEmpty())
            QFile::setPermissions(readOnly_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        readOnly_.clear();
        gProject().reset();
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<bool>("readOnlyFolder"); // else the file may not grow past 16 bytes

        const QString text = programFile(QStringLiteral("DoorInfo.txt"));
        const QString reseller = programFile(QStringLiteral("reseller.nfo"));
        const QString pdf = programFile(QStringLiteral("offer.pdf"));
        const QString module = CModule::ModuleFolder(CModule::ModuleType) + QStringLiteral("/Tower.sornmod");
        const QString favourite = CModule::ModuleFolder(CModule::FavouriteType) + QStringLiteral("/Wardrobe.sornfav");
        const QList<std::tuple<const char *, QString, Writer>> writers{
            {"text file", text,
             [text] { return TestSupport::errorOf([&] { TextFile::write(text, QString(200, u'x')); }); }},
            {"reseller file", reseller,
             [] {
                 return TestSupport::errorOf([] {
                     modProject::SaveResellerInfo("4711", "Skåp AB", "Storgatan 1", "11122", "Göteborg", "+46 1", "+46 2");
                 });
             }},
            {"preference file", TestSupport::prefsFile(),
             [] { return TestSupport::errorOf([] { PrivateProfile::write("General", "NewStartup", "No"); }); }},
            {"PDF of the printer surface", pdf,
             [pdf] {
                 PrinterSurface printer(pdf);
                 printer.Print(QStringLiteral("An offer"));
                 return TestSupport::errorOf([&] { printer.EndDoc(); });
             }},
            {"module file", module, [] { return saveModuleFile(CModule::ModuleType, QStringLiteral("Tower")); }},
            {"favourite file", favourite,
             [] { return saveModuleFile(CModule::FavouriteType, QStringLiteral("Wardrobe")); }},
        };
        for (const auto &[name, path, writer] : writers) {
            QTest::addRow("%s, file-size limit", name) << path << writer << false;
            QTest::addRow("%s, read-only folder", name) << path << writer << true;
        }
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, path);
        QFETCH(Writer, writer);
        QFETCH(bool, readOnlyFolder);
        const QByteArray old("the old content\r\n");
        TestSupport::writeFile(path, old);
        const QString folder = QFileInfo(path).absolutePath();
        const QStringList before = listing(folder);
        // A module or favourite save asks before it replaces a file, and shows its failure.
        TestSupport::messages().answer(Msg::Yes);
        TestSupport::messages().answer(Msg::Ok);

        int reported = 0;
        if (readOnlyFolder) {
            // The superuser writes any folder: the writer then runs as an unprivileged user.
            readOnly_ = folder;
            const auto all = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                             | QFile::ExeOther;
            QVERIFY(QFile::setPermissions(folder, all));
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
            reported = TestSupport::inChild([writer] {
                if (::geteuid() == 0) {
                    ::setgroups(0, nullptr);
                    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                        return 98;
                }
                return writer();
            });
        } else {
            reported = TestSupport::inChild(writer, 16);
        }
        QCOMPARE(reported, ErrNo::PathFileAccess);
        QCOMPARE(TestSupport::readFile(path), old);
        QCOMPARE(listing(folder), before);

        // Without the limit the same writer replaces the file: the row's failure was the write's.
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(TestSupport::inChild(writer), 0);
        QVERIFY(TestSupport::readFile(path) != old);
        QCOMPARE(listing(folder), before);
    }
};

SORN_TEST_MAIN(FileWritersTest)
#include "tst_filewriters.moc"
