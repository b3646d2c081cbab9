#pragma once

// The word an input method is composing lives in its pre-edit, outside the
// box's text, until the method commits it. A click that moves no focus (a
// window's close box) commits nothing, so whatever reads a box to store it
// first calls CommitComposition.
namespace Composition {

// Starts following the pre-edits the application's boxes are sent; once is
// enough, more calls do nothing. Needs the application object.
void Follow();

// Has the input method commit the pre-edit into its box. Where the platform
// has no input method of its own (or it left the pre-edit standing), the
// box followed since Follow() is sent the pre-edit as its committed text.
void CommitComposition();

}  // namespace Composition
