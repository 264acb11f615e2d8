#pragma once

#include "scenes/PlaceholderScreen.h"

namespace quillora {

// The alphabet browser, not built yet: its back button keeps it, and a letter opens the flash cards.
class TheAlephbetScene final : public PlaceholderScreen {
public:
    explicit TheAlephbetScene(AppContext& app);

protected:
    void build(const SceneParams& params) override;

};

}
