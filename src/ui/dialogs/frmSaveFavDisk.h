#pragma once

#include "ModuleSaveDialog.h"

template <class Form>
class LoadedForm;

// Asks for the name of a favourite file and the shrink value saved with it.
class frmSaveFavDisk : public ModuleSaveDialog
{
    Q_OBJECT

public:
    // The one instance, loaded at its first use.
    static frmSaveFavDisk &instance();
    static bool IsLoaded();
    static void Unload();

    QLineEdit *txtName = nullptr;
    QLineEdit *txtShrinkMax = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblShrinkMax = nullptr;

private:
    friend class LoadedForm<frmSaveFavDisk>;
    frmSaveFavDisk();
    void Form_Load();
};
