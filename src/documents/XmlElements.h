#pragma once

#include "DocumentBounds.h"
#include "SornError.h"

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <cstring>

// Walking XML that came from outside (project files, order answers): in document order, without
// recursion, and never deeper than DocumentBounds::MaxElementDepth.
namespace XmlElements {

// Visits the nodes of the subtree at `top` (itself at `depth`, the root element at 1) in document
// order without recursion, refusing (SornError 1000 naming it) an element nested deeper than the
// bound. `visit(node, depth)` says whether to go into the node's children.
template <typename Visit>
void walk(const pugi::xml_node &top, int depth, Visit visit)
{
    pugi::xml_node node = top;
    for (;;) {
        if (depth > DocumentBounds::MaxElementDepth && node.type() == pugi::node_element)
            raiseError(SornError::OwnError, QStringLiteral("Element %1 is nested %2 levels deep; at most %3 are read.")
                                                .arg(QString::fromUtf8(node.name()))
                                                .arg(depth)
                                                .arg(DocumentBounds::MaxElementDepth));
        if (visit(node, depth)) {
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                ++depth;
                continue;
            }
        }
        while (node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == top)
            return;
        node = node.next_sibling();
    }
}

// Walks the whole document once and gives for each name the first element in document order whose
// name is exactly that name (a prefix counts as part of the name), or an empty node when there is
// none. Every element is checked against the nesting bound, wherever it lies.
template <std::size_t N>
std::array<pugi::xml_node, N> firstNamed(const pugi::xml_document &dom, const std::array<const char *, N> &names)
{
    std::array<pugi::xml_node, N> found{};
    walk(dom, 0, [&](const pugi::xml_node &node, int) {
        if (node.type() == pugi::node_element)
            for (std::size_t i = 0; i < N; ++i)
                if (!found[i] && std::strcmp(node.name(), names[i]) == 0)
                    found[i] = node;
        return true;
    });
    return found;
}

} // namespace XmlElements
