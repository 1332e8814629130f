#pragma once

// The main window's print command, as the print options window starts it: the main window
// installs it when it is created; tests install a recorder. Running it with none installed raises
// error 91.
class PrintHook
{
public:
    virtual ~PrintHook() = default;
    // Prints the open project with its print flags as they stand.
    virtual void MenuPrint() = 0;

    // Installs the command (not owned); nullptr removes it.
    static void install(PrintHook *hook);
    static PrintHook &installed();
};
