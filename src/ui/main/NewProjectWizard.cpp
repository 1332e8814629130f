#include "NewProjectWizard.h"

namespace {

NewProjectWizard::Factory &current()
{
    static NewProjectWizard::Factory factory;
    return factory;
}

} // namespace

void NewProjectWizard::installFactory(Factory factory) { current() = std::move(factory); }

const NewProjectWizard::Factory &NewProjectWizard::factory() { return current(); }
