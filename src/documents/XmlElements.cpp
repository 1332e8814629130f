/*
 * Finds, for each of `count` names, the first element in document order with exactly that name. It
 * walks the tree iteratively with a depth counter, without recursion, and raises an error for any
 * element nested beyond `DocumentBounds::MaxElementDepth`. `found` must hold `count` nodes that
 * are empty on entry, because a slot already filled is never replaced.
 */
#include "XmlElements.h"

#include "DocumentBounds.h"
#include "SornError.h"

#include <cstring>

namespace XmlElements {

void findFirst(const pugi::xml_node &root, const char *const *names, pugi::xml_node *found, std::size_t count)
{
    pugi::xml_node node = root.first_child();
    int depth = 1;
    while (node) {
        // Only elements hold other nodes.
        if (node.type() == pugi::node_element) {
            if (depth > DocumentBounds::MaxElementDepth)
                raiseError(SornError::OwnError, QStringLiteral("Element %1 is nested %2 levels deep; at most %3 are read.")
                                                    .arg(QString::fromUtf8(node.name()))
                                                    .arg(depth)
                                                    .arg(DocumentBounds::MaxElementDepth));
            for (std::size_t i = 0; i < count; ++i)
                if (!found[i] && std::strcmp(node.name(), names[i]) == 0)
                    found[i] = node;
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                ++depth;
                continue;
            }
        }
        // Climbs past each last sibling. At depth 1, an empty `next_sibling` makes `node` empty
        // and ends the walk.
        while (depth > 1 && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        node = node.next_sibling();
    }
}

} // namespace XmlElements
