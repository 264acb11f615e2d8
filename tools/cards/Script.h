#pragma once

#include <array>
#include <string_view>

namespace quillora::cards {

// The four scripts a card is shown in.
enum class Script { Book, Block, Cursive, Ancient };

inline constexpr std::array kScripts = { Script::Book, Script::Block, Script::Cursive, Script::Ancient };

// The label a learner reads beside a script's form.
constexpr std::string_view scriptLabel(Script script)
{
    switch (script) {
    case Script::Book:
        return "Book";
    case Script::Block:
        return "Block";
    case Script::Cursive:
        return "Cursive";
    case Script::Ancient:
        return "Ancient";
    }
    return "";
}

}
