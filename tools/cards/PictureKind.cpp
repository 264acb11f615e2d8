/*
 * Looks up a picture kind's format by using the enum's value as an index, and joins that format's
 * folder, the card id and a scale suffix into a relative PNG path.
 */
#include "tools/cards/PictureKind.h"

namespace quillora::cards {

const PictureFormat& pictureFormat(PictureKind kind)
{
    return kPictureFormats[static_cast<size_t>(kind)];
}

std::string picturePath(PictureKind kind, int cardId, int scale)
{
    std::string path(pictureFormat(kind).folder);
    path += std::to_string(cardId);
    if (scale != 1)
        path += "@" + std::to_string(scale) + "x";
    return path + ".png";
}

}

namespace quillora::cards {

namespace {

// pictureFormat() finds a kind's format by its place in the list.
constexpr bool formatsFollowTheKinds()
{
    for (size_t i = 0; i < kPictureFormats.size(); ++i) {
        if (static_cast<size_t>(kPictureFormats[i].kind) != i)
            return false;
    }
    return true;
}
// A kind inserted mid-enum without its list entry shifts the later ones and stops the build here.
static_assert(formatsFollowTheKinds(), "kPictureFormats must list the kinds in the order of PictureKind");

}

}
