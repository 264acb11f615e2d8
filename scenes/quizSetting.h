#pragma once

#include "scenes/PlaceholderScreen.h"

namespace quillora {

// The quiz settings, not built yet: back removes it, start and statistics discard it.
class QuizSetting final : public PlaceholderScreen {
public:
    explicit QuizSetting(AppContext& app);

protected:
    void build(const SceneParams& params) override;

};

}
