#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class CDoorContainer;
class ModelHost;
class SornProject;

// What the new-project wizard collected, as its boxes hold it: measurements are texts read as
// their value (leading number, 0 when empty) and rounded to whole millimetres, halves to even.
struct NewProjectChoices
{
    std::shared_ptr<CDoorContainer> doors; // becomes the project's door set itself
    int16_t overlap = 0;
    int16_t numFillings = 0;
    int16_t layout = 0;          // 0 to 5, -1 for folding doors
    bool hojdPris = false;       // the height surcharge
    int32_t wallType = -1;       // -1 for none
    int32_t interiorModel = -1;  // -1 for none
    QString name;                // the untitled project's name
    QString width[3];
    QString depth[3];
    QString totalWidth;
    QString height;
    QString ceiling;
    QString setbackLeft[3];
    QString setbackRight[3];
    bool view2 = false;          // a second wall
    bool view3 = false;          // a third wall, taken only together with the second
};

// The new project built from the choices, apart from the open project: fields, one to three
// views with their measurements and setbacks, and the reseller's data. A measurement that does
// not fit its field fails with error 6 and builds nothing.
std::shared_ptr<SornProject> BuildNewProject(const NewProjectChoices &choices);

// While it lives, the project under construction stands as the open project for the model's
// procedures that work on the open one (loading, fitting and adding a module), and the model
// reaches no main window; its end puts back the open project and the model's host, also after a
// failure. Nothing in between may process events.
class ProjectUnderConstruction
{
public:
    explicit ProjectUnderConstruction(const std::shared_ptr<SornProject> &project);
    ~ProjectUnderConstruction();
    ProjectUnderConstruction(const ProjectUnderConstruction &) = delete;
    ProjectUnderConstruction &operator=(const ProjectUnderConstruction &) = delete;

private:
    std::shared_ptr<SornProject> open_;
    ModelHost *host_ = nullptr;
};
