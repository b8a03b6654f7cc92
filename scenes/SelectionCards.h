#pragma once
// The selection's client cards, made from the clients' data (Clients.h) as the selection
// loads: one card per client under "Canvas/Cards" of Selection.json, from the card
// template scenes/parts/ClientCard.json, as if the scene file held them.
//
// The template has the card ("card"; in its texts {name} is her name, {card} her card's
// sprite: the manifest's selection.cards entry of the art she wears, {level} her level's
// scene, {path} the card's path in the scene), what a locked card changes on it
// ("whileLocked": component fields), the lock over a locked card ("lock"), the hand
// hint that points at the first lock once the tutorial closes ("lockHint", shown by the
// button of "lockHintShownBy"), and the grid ("grid": so many "columns", "step" apart
// in canvas units, the rows centred on "middle"; a row that is not full is centred; more
// rows than "fullSizeRows" shrink the grid to the height of that many).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenes/Clients.h"

inline constexpr const char* kClientCardFile = "scenes/parts/ClientCard.json";

// The selection's scene file with a card per client; what is wrong (a card sprite the
// manifest lacks, a template without a card) goes to *problems and leaves that part out.
nlohmann::json WithClientCards(const nlohmann::json& selection, const nlohmann::json& cardTemplate,
                               const std::vector<Client>& clients, const nlohmann::json& manifest,
                               std::vector<std::string>* problems);
