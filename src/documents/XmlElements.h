#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstddef>

// Finding elements by name in XML that came from outside, for every reader of the order exchange
// and of project files.
namespace XmlElements {

// Walks the whole tree once, in document order and without recursion, and gives for each name the
// first element whose name is exactly that name (a prefix counts as part of the name), or an empty
// node when there is none. An element nested deeper than DocumentBounds::MaxElementDepth (the root
// at 1) raises SornError 1000 naming it, wherever it lies.
template <std::size_t N>
std::array<pugi::xml_node, N> firstNamed(const pugi::xml_node &root, const std::array<const char *, N> &names);

// The walk behind firstNamed: `found[i]` becomes the first element named `names[i]`.
void findFirst(const pugi::xml_node &root, const char *const *names, pugi::xml_node *found, std::size_t count);

template <std::size_t N>
std::array<pugi::xml_node, N> firstNamed(const pugi::xml_node &root, const std::array<const char *, N> &names)
{
    std::array<pugi::xml_node, N> found{};
    findFirst(root, names.data(), found.data(), N);
    return found;
}

} // namespace XmlElements
