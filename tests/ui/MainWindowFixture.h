#pragma once

// The main window in tests: a translator with the texts the window's captions use, the pictures
// its load reads from the program folder, and the records of the error log.

#include "ProgramFolder.h"
#include "ProgramState.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "frmMain.h"
#include "modMain.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest/QtTest>
#include <QApplication>

#include <functional>

namespace MainWindowFixture {

// Texts by key; a key without a text comes back unchanged, as the program's language does.
class Translator : public TextTranslator
{
public:
    QHash<QString, QString> texts;

    QString TranslateControl(const QString &key) override { return texts.value(key.trimmed(), key); }
};

// A picture file of the program folder ("img/logo1.jpg"), of the size given.
inline void writePicture(const QString &relativePath, QSize size = QSize(32, 32), const char *format = nullptr)
{
    const QString path = QDir(ProgramFolder::path()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    QVERIFY2(picture.save(path, format), qPrintable(path));
}

// The window's icon and productConcept logo for a product productConcept.
inline void writeConceptPictures(int productConcept)
{
    writePicture(QStringLiteral("img/sorn%1.ico").arg(productConcept), QSize(16, 16), "ICO");
    writePicture(QStringLiteral("img/logo%1.jpg").arg(productConcept), QSize(153, 78), "JPG");
}

// One record of the error log.
struct LoggedError
{
    QString module;
    QString procedure;
    int number = 0;
};

inline QList<LoggedError> loggedErrors()
{
    const QString log = QString::fromUtf8(TestSupport::readFile(ProgramFolder::file(QStringLiteral("error.xml"))));
    static const QRegularExpression record(QStringLiteral(
        "<MODULE>([^<]*)</MODULE>\\s*<FUNCTION>([^<]*)</FUNCTION>.*?<NUMBER>(-?\\d+)</NUMBER>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QList<LoggedError> errors;
    for (auto it = record.globalMatch(log); it.hasNext();) {
        const auto match = it.next();
        errors << LoggedError{match.captured(1), match.captured(2), match.captured(3).toInt()};
    }
    return errors;
}

// "module/procedure" of every record.
inline QStringList loggedProcedures()
{
    QStringList names;
    for (const LoggedError &error : loggedErrors())
        names << error.module + u'/' + error.procedure;
    return names;
}

// A fresh main window, loaded now.
inline frmMain &reload()
{
    frmMain::release();
    return frmMain::instance();
}

// The main window drawing on the given surfaces, shown restored (not maximised); false when it is
// not exposed.
inline bool showOnSurfaces(DrawSurface &design, DrawSurface &screen, DrawSurface &doors)
{
    frmMain &w = frmMain::instance();
    w.setCanvasSurfaces(&design, &screen, &doors);
    w.setWindowState(Qt::WindowNoState);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// Acts on the first visible top-level window of type W once it is shown (a modal window is driven
// from the event loop of its exec), polling on a zero-delay timer owned by `owner`.
template <typename W>
void whenShown(QObject *owner, std::function<void(W &)> act)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<W *>(w); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*window);
                return;
            }
    });
    timer->start();
}

} // namespace MainWindowFixture
