// The pet templates of the room scenes: "Dog", "Owl", "Turtle", "Cactus" (the cat) and
// "Cat" (the carousel's cat). Each is the asset kit's model with what the rooms need on
// it: touch reactions with their clips and bedroom poses, the switchable colliders, a
// body that stays put, the soap patches, the listen loop and its source.
#pragma once

namespace echopet {

void RegisterRoomCharacters();

}  // namespace echopet
