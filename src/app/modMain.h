#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class CConfiguration;

// Program-wide state of the start-up. Each value lives for the whole run behind its accessor and
// comes into being the first time it is touched: objects empty, numbers 0, the date null.

CConfiguration &gConfig();        // the configuration file's pairs (modMain::LoadConfigFile)
int16_t &gProductConcept();       // product concept: catalogue rows, prices, pictures, titles
int32_t &gOrderMode();            // second command-line value; 0 with an empty command line
int32_t &gRegionId();             // region: prices, regional numbers and settings
QDateTime &gPriceListDate();      // the region's price-list date
int16_t &gHideDoors();            // 1 when the language switches the doors off, else 0 (never -1)
bool &gCheckOrderError();         // true until the main window has shown the order sender's error once
QString &gDoorKindText();         // the door kind the new-project wizard chose: "door" or "divider"
bool &gShowIds();                 // show catalogue ids beside names; false, nothing switches it on

namespace modMain {

// What the program does after the start-up sequence: run the event loop, or end at once with
// the exit status (0 for a normal end, 1 for every failure).
struct Outcome
{
    bool runEventLoop = false;
    int exitStatus = 0;
};

// The start-up sequence, given the program's arguments (without the program's path). It drives
// the layers above through the installed StartupSteps.
Outcome Main(const QStringList &arguments);

// --- Pieces of Main, kept apart so that they can be checked on their own ----------------------

// The command line: the text after the program's path, split at every single blank.
struct CommandLine
{
    enum class Kind { Empty, Pair, WrongCount };
    Kind kind = Kind::Empty;
    QString productConcept; // the two pieces of a Pair
    QString orderMode;
};
CommandLine ParseCommandLine(const QString &text);
// The program's arguments as the text after the program's path: joined by single blanks.
QString CommandLineText(const QStringList &arguments);

// A stored window measure (twips): its leading number, at least 12000.
double WindowDimension(const QString &storedText);
constexpr double MinWindowDimension = 12000;

// gHideDoors for the language's text of "SHOW_DOORS": 0 only for exactly "1".
int16_t HideDoorsFor(const QString &showDoorsText);

// --- The small start-up procedures ------------------------------------------------------------

// Deletes "Order/Error.txt" of the program folder when it exists; gCheckOrderError becomes true.
// A file that cannot be deleted raises error 75.
void ResetOrderErrorFile();
// Makes "Order/In" and "Order/In/Error" of the program folder where they are missing, readable by
// their owner only (the order sender leaves its answers there). A folder that cannot be made raises
// error 76.
void MakeOrderFolders();

// Loads "sorn.ini" of the program folder into gConfig; a failure ends the loading silently.
void LoadConfigFile();

// The progress window "Loading Model": shown at 0, moved, closed.
void ShowStartupProgress();
void SetStartupProgress(double percent);
void CloseStartupProgress();
// True while the progress window is shown.
bool IsStartupProgressShown();

// Sees every value given to SetStartupProgress, shown window or not (tests, the benchmark).
// An empty function removes the observer.
void SetProgressObserver(std::function<void(double)> observer);

// --- The end of the run -----------------------------------------------------------------------

// Registers what ReleaseGlobals must release. Each layer registers its program-wide objects when
// they are first created.
void AddReleaseHook(std::function<void()> hook);

// Releases the program-wide objects through the registered hooks, most recent first. Each hook
// runs once; a later touch of a released object creates it anew.
void ReleaseGlobals();

} // namespace modMain
