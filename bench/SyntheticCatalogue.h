#pragma once

#include <string>

// A catalogue many times the size of the demo catalogue, for timing the catalogue load: every
// table the load reads holds `copies` copies of the demo rows, with ids shifted per copy (and
// GUIDs suffixed) so that every link stays inside its copy. Region, language and concept values
// stay as they are, so each copy is priced, translated and in the concept like the demo.
namespace SyntheticCatalogue {

// Builds the demo catalogue from data/catalogue/*.sql into `demoPath`. Empty on success, else the
// error.
std::string buildDemo(const std::string &sourceDir, const std::string &demoPath);

// Builds `path` from the schema and `copies` copies of the catalogue at `demoPath`. Empty on
// success, else the error.
std::string build(const std::string &sourceDir, const std::string &demoPath, const std::string &path, int copies);

} // namespace SyntheticCatalogue
