#pragma once

#include "scenes/PlaceholderScreen.h"

namespace quillora {

// The flash cards, not built yet: each way out discards the screen first.
class PracticeWord final : public PlaceholderScreen {
public:
    explicit PracticeWord(AppContext& app);

protected:
    void build(const SceneParams& params) override;

};

}
