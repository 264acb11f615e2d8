#pragma once

#include "scenes/PlaceholderScreen.h"

namespace quillora {

// The other-apps screen, not built yet: back keeps it, its side menu is built with it.
class OtherApps final : public PlaceholderScreen {
public:
    explicit OtherApps(AppContext& app);

protected:
    void build(const SceneParams& params) override;

};

}
