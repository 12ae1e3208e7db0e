/*
 * Reads a shape's first and second reach from size[] by type; walls, SHAPE_NONE and unknown types
 * give -1, so callers need a type that has a size.
 */
#include "game/physics/Shape.h"

float cShape::GetRadius() const {
    switch (type) {
    case SHAPE_CIRCLE:
    case SHAPE_BOX:
    case SHAPE_TRIANGLE:
    case SHAPE_ROUNDED:
    case SHAPE_BOX2:
    case SHAPE_WEDGE:
        return size[0];
    default:
        return -1.0f;
    }
}

float cShape::GetSecondSize() const {
    switch (type) {
    case SHAPE_CIRCLE:
    case SHAPE_TRIANGLE:
        return size[0];
    case SHAPE_BOX:
    case SHAPE_ROUNDED:
    case SHAPE_BOX2:
    case SHAPE_WEDGE:
        return size[1];
    default:
        return -1.0f;
    }
}
