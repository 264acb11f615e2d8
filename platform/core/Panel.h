#pragma once

#include "platform/core/DisplayObject.h"

namespace quillora {

// How a panel looks: paper inside an edge, both with rounded corners, and
// across its top a strip with a thin line under it, both kept to the corners.
// A height of 0 leaves the strip or the line out.
struct PanelLook {
    Color paper { 255, 255, 255, 255 };
    Color edge { 0, 0, 0, 255 };
    float edgeWidth = 1;
    float cornerRadius = 0;
    Color band { 64, 64, 64, 255 };
    float bandHeight = 0;
    Color accent { 128, 128, 128, 255 };
    float accentHeight = 0;

    // How far from the top the strip and its line reach, edge included.
    float headHeight() const { return edgeWidth + bandHeight + accentHeight; }
};

// A panel drawn in plain colours, which keeps its rounded shape at any size,
// where a picture of one would stretch its corners.
class Panel final : public DisplayObject {
public:
    Panel(std::string name, Size size, PanelLook look);

    const PanelLook& look() const { return m_look; }
    Size size() const override { return m_size; }

protected:
    void drawSelf(Canvas& canvas, const Box& box, float alpha) const override;

private:
    Size m_size;
    PanelLook m_look;
};

}
