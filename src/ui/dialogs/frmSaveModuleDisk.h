#pragma once

#include "ModuleSaveDialog.h"

// Asks for the name of a module file.
class frmSaveModuleDisk : public ModuleSaveDialog
{
    Q_OBJECT

public:
    // The one instance, loaded at its first use.
    static frmSaveModuleDisk &instance();
    static bool IsLoaded();
    static void Unload();

    QLineEdit *txtName = nullptr;
    QLabel *lblName = nullptr;

private:
    frmSaveModuleDisk();
    void Form_Load();
};
