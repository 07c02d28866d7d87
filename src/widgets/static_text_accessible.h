#pragma once

struct QMetaObject;

// The widgets of the class (its subclasses too) read as a label does: static
// text, named by their accessible name, which each sets to its text. For a
// text the widget paints itself; call it before the first such widget can be
// asked for its interface (from its constructor).
void readAsStaticText(const QMetaObject &type);
