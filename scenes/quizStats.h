#pragma once

#include "scenes/PlaceholderScreen.h"

namespace quillora {

// The quiz statistics, not built yet: leaving discards it, and its destroy step removes every other screen.
class QuizStats final : public PlaceholderScreen {
public:
    explicit QuizStats(AppContext& app);

protected:
    void build(const SceneParams& params) override;
    void onDestroy() override;
};

}
