#pragma once

#include "ModuleSaveDialog.h"

class QComboBox;

template <class Form>
class LoadedForm;

// Asks for the name, description, group (chosen or typed) and article number under which a
// module is stored in the catalogue database. It opens at a fixed place on the screen.
class frmSaveModule : public ModuleSaveDialog
{
    Q_OBJECT

public:
    // The one instance, loaded at its first use.
    static frmSaveModule &instance();
    static bool IsLoaded();
    static void Unload();

    QLineEdit *txtName = nullptr;
    QLineEdit *txtDesc = nullptr;
    QComboBox *cGroups = nullptr;
    QLineEdit *txtArticle = nullptr;

    // The top left corner of the client area on the screen, twips.
    static constexpr int ScreenLeft = 4230;
    static constexpr int ScreenTop = 3225;

private:
    friend class LoadedForm<frmSaveModule>;
    frmSaveModule();
    void Form_Load();
};
