/*
 * Keeps the installed wizard factory in a function-local static, made on first use; installFactory
 * replaces it and factory returns it.
 */
#include "NewProjectWizard.h"

namespace {

NewProjectWizard::Factory &installedFactory()
{
    static NewProjectWizard::Factory factory;
    return factory;
}

} // namespace

void NewProjectWizard::installFactory(Factory factory) { installedFactory() = std::move(factory); }

const NewProjectWizard::Factory &NewProjectWizard::factory() { return installedFactory(); }
