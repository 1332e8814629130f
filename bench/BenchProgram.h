#pragma once

// The set-up of the benchmarks that run the program's own code: offscreen, the program folder and
// the preference file in a temporary folder, any message box ending the run (nobody clicks), and
// the demo catalogue built from data/catalogue and loaded for concept 1, region 1, language 1.

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

namespace BenchProgram {

// A benchmark program's run, made first in main and kept until main returns: the offscreen
// platform, SORN_HOME and SORN_PREFS inside a temporary folder (the program folder made), the
// application, and any box reported and ending the run (a box would wait for a click that never
// comes). The temporary folder goes with it.
class Run
{
public:
    Run(int &argc, char **argv);

    // A file in the temporary folder, beside the program folder.
    QString file(const QString &name) const;
    // Builds the demo catalogue into demo.db of the temporary folder, connects to it, loads it and
    // installs its language as the translator. False after a failure, which is reported.
    bool loadDemoCatalogue() const;

private:
    // `argc`, once the folders of `work` are set up for the application about to be made.
    static int &withFolders(const QTemporaryDir &work, int &argc);

    QTemporaryDir m_work;
    QApplication m_app;
};

// Before the application goes: no project, no catalogue, no connection.
void unload();

} // namespace BenchProgram
