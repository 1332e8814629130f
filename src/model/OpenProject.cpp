#include "OpenProject.h"

std::shared_ptr<SornProject> &gProject()
{
    static std::shared_ptr<SornProject> project;
    return project;
}
