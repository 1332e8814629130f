#pragma once

#include "ModuleSaveDialog.h"

class QComboBox;

template <class Form>
class LoadedForm;

// Asks for the name, group, article number, picture and shrink value under which a favourite is
// stored in the catalogue database.
class frmSaveFav : public ModuleSaveDialog
{
    Q_OBJECT

public:
    // The one instance, loaded at its first use.
    static frmSaveFav &instance();
    static bool IsLoaded();
    static void Unload();

    QLineEdit *txtName = nullptr;
    QComboBox *cGroups = nullptr;
    QLineEdit *txtArticle = nullptr;
    QComboBox *cImages = nullptr;
    QLineEdit *txtShrinkMax = nullptr;

private:
    friend class LoadedForm<frmSaveFav>;
    frmSaveFav();
    void Form_Load();
};
