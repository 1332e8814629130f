/*
 * The open project lives in a function-local static pointer; openProject raises ObjectNotSet when
 * it is empty.
 */
#include "OpenProject.h"

#include "SornError.h"

std::shared_ptr<SornProject> &gProject()
{
    static std::shared_ptr<SornProject> project;
    return project;
}

SornProject &openProject()
{
    const auto &project = gProject();
    if (!project)
        raiseError(ErrNo::ObjectNotSet);
    return *project;
}
