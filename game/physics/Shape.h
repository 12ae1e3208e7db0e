#pragma once

// Collision shape kinds of a body.  Turned shapes take the angle Z of the
// body's model instance; a body without a model is never turned.
enum ShapeType {
    SHAPE_NONE = 0,     // never makes a contact
    SHAPE_CIRCLE = 1,   // size[0] radius
    SHAPE_BOX = 2,      // size[0..2] half extents in x, y, z
    SHAPE_WALL = 3,     // size[0..2] unit normal into the field, size[3] x or y of the line
    SHAPE_TRIANGLE = 4, // equilateral, apex up; size[0] half the side
    SHAPE_ROUNDED = 5,  // half disc, flat side down; size[0] radius, size[1] height
    SHAPE_BOX2 = 20,    // a box with the same contact test as SHAPE_BOX
    SHAPE_WEDGE = 21,   // lower left half of a square; size[0] half the side
};

struct cShape {
    int type = SHAPE_NONE;
    float size[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // Radius, half width or half side: -1 for shapes that have none.
    float GetRadius() const;
    // Radius of a circle or triangle, half height of the others: -1 otherwise.
    float GetSecondSize() const;
};
