/*
 * Builds a node's text from its index alone, without the position.
 */
#include "grid/EmptyCell.h"

namespace lw {

std::string EmptyCell::ToString() const { return "Node " + _index.ToString(); }

}  // namespace lw
