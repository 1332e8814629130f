#pragma once

#include <memory>

class SornProject;

// The open project: none until the new-project wizard creates one or a document is opened; the
// start-up and the start window's blank choice set it to none.
std::shared_ptr<SornProject> &gProject();

// The open project for procedures that need one: error 91 when no project is open.
SornProject &openProject();
