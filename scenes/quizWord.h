#pragma once

#include "scenes/PlaceholderScreen.h"

namespace quillora {

// The quiz, not built yet: quitting goes home, finishing opens the result and discards the quiz 150 ms later.
class QuizWord final : public PlaceholderScreen {
public:
    explicit QuizWord(AppContext& app);

protected:
    void build(const SceneParams& params) override;

};

}
