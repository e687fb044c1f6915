#pragma once
// Screenshots of the running scene, drawn by the software renderer into a
// surface of the design size (640 x 1136 by default) and saved as PNG.

#include <string>

namespace engine {

class Node;
class Renderer;

// Draws the running scene into a renderer (during a fade: the incoming
// scene, without the fade colour).
void drawCurrentPicture(Renderer& renderer);

// PNG of the current picture: the last frame of a headless view at the
// design size, else the running scene drawn afresh. False (logged) when nothing could be written.
bool saveScreenshot(const std::string& path);
// PNG of any node tree drawn at the design size.
bool saveNodeScreenshot(Node* root, const std::string& path);

}  // namespace engine
