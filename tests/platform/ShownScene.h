#pragma once

#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "tests/driver/TestDriver.h"

namespace quillora::testing {

// A little of each kind of object on the overlay layer, apart from one
// another: a fill in the top left corner, a group holding a picture and a
// text, and a button.
struct Shown {
    Group* box = nullptr;
    Image* picture = nullptr;
    Text* label = nullptr;
    Rectangle* fill = nullptr;
    ImageButton* button = nullptr;
};

inline Shown build(TestDriver& driver)
{
    Shown scene;
    Group& layer = driver.engine().overlayLayer();
    scene.fill = &layer.add<Rectangle>("fill", Size { 50, 50 }, Color { 10, 20, 30, 255 });
    scene.box = &layer.add<Group>("box");
    scene.box->setPosition(100, 100);
    scene.picture = &scene.box->add<Image>("picture", "Images/Default.png", Size { 100, 60 });
    scene.label = &scene.box->add<Text>("label", "Shalom", TextStyle { "AdobeHebrew-Bold", 10 });
    scene.label->setPosition(10, 70);
    scene.button = &layer.add<ImageButton>("button", "Images/close.png", "Images/close.png", Size { 40, 40 });
    scene.button->setPosition(300, 200);
    return scene;
}

}
