#pragma once

#include <functional>
#include <memory>

// The new-project wizard as the main window's New command runs it: a factory, installed at
// start-up, makes one wizard per run; the command shows it modally and releases it afterwards.
// On Finish the wizard has made the open project and left gNewProjectCancelled() false; closed any
// other way it leaves gNewProjectCancelled() true (-1). Tests install a fake.
class NewProjectWizard
{
public:
    virtual ~NewProjectWizard() = default;
    // Shows the wizard modally; returns when it has closed.
    virtual void showModal() = 0;

    using Factory = std::function<std::unique_ptr<NewProjectWizard>()>;
    // Installs the factory; an empty one removes it.
    static void installFactory(Factory factory);
    // The installed factory; empty when none is installed.
    static const Factory &factory();
};
