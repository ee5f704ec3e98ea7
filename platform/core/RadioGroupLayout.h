#pragma once

// Where a radio group (platform/widgets TRadioGroup) places its caption and its
// option buttons, in pixels at 96 dpi (the group scales them with its form), for
// the component that draws them and for the tools that tell what the drawing
// shows without a window.
namespace RadioGroupLayout {

// The caption's text starts this far in from the group's left edge.
constexpr int kCaptionLeft = 8;
// Each option button starts this far in from the left edge, and is the group's
// width less kButtonWidthLess wide (2 pixels short of the right edge).
constexpr int kButtonLeft = 8;
constexpr int kButtonWidthLess = 10;
// A button's text starts after the radio indicator and the spacing after it,
// as the style draws them (13 and 6 pixels in the Windows style).
constexpr int kIndicatorAndSpacing = 19;

} // namespace RadioGroupLayout
