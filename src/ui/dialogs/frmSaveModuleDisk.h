#pragma once

#include "ModuleSaveDialog.h"

template <class Form>
class LoadedForm;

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
    friend class LoadedForm<frmSaveModuleDisk>;
    frmSaveModuleDisk();
    void Form_Load();
};
