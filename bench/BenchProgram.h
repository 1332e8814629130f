#pragma once

// The set-up of the benchmarks that run the program's own code: offscreen, the program folder and
// the preference file in a temporary folder, any message box ending the run (nobody clicks), and
// the demo catalogue built from data/catalogue and loaded for concept 1, region 1, language 1.

#include <QString>
#include <QTemporaryDir>

namespace BenchProgram {

// Before the application is made: the offscreen platform, and SORN_HOME and SORN_PREFS inside
// `work` (the program folder made).
void useTemporaryFolders(const QTemporaryDir &work);
// A box would wait for a click that never comes: any box is reported and ends the run.
void endRunOnBoxes();
// Builds the demo catalogue into `path`, connects to it, loads it and installs its language as
// the translator. False after a failure, which is reported.
bool loadDemoCatalogue(const QString &path);
// Before the application goes: no project, no catalogue, no connection.
void unload();

} // namespace BenchProgram
