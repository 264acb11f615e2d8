#pragma once

#include "scenes/PlaceholderScreen.h"

namespace quillora {

// The quiz result, not built yet: its buttons and its bottom bar discard it first.
class QuizResult final : public PlaceholderScreen {
public:
    explicit QuizResult(AppContext& app);

protected:
    void build(const SceneParams& params) override;

};

}
