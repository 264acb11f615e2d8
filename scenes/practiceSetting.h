#pragma once

#include "scenes/PlaceholderScreen.h"

namespace quillora {

// The practice settings, not built yet: back keeps it, its side menu is rebuilt on every entry, Start opens the flash cards.
class PracticeSetting final : public PlaceholderScreen {
public:
    explicit PracticeSetting(AppContext& app);

protected:
    void build(const SceneParams& params) override;
    void onEnter() override;
    void onExit() override;
};

}
