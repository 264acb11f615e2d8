# The layers of the code, from the bottom up: each folder and the folders its
# files may include besides its own. An include of any other folder of the
# project (one above, or a sibling such as practice and quiz) stops the build.
# The tests, the benchmarks and the build's generated headers stand above
# every layer and are not checked.
set(QUILLORA_LAYER_RULES
  "platform/core="
  "platform/net=platform/core"
  "platform/sdl=platform/core platform/net"
  "data=platform/core"
  "services=platform/core platform/net data"
  "practice=platform/core data"
  "quiz=platform/core data"
  "ui=platform/core data services"
  "scenes=platform/core data services practice quiz ui"
  "app=platform/core platform/net platform/sdl data services practice quiz ui scenes"
  "tools="
)
