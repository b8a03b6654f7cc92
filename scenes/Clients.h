#pragma once
// The salon's clients: one per data file characters/<Name>.json in the assets folder
// (with her hair layout text and her art, CharacterData), each with a card on the
// selection and a level ("Salon_<Name>"). Her file also says where her card goes among
// the others ("order": cards are laid out by it, then by name; a file without one comes
// after those with one) and whether her card is behind a rewarded ad ("locked": true;
// the lock is stored under "Lock_<Name>").
//
// The order lives in each client's own file so that adding a client is adding her
// files: no shared list to keep in step with the folder.

#include <string>
#include <vector>

struct Client {
  std::string name;  // the file's name, and its "name"
  std::string art;   // the manifest's characters entry she wears
  int order = 0;
  bool locked = false;
};

// The clients of the assets folder's characters/, in selection order. A file that does
// not read (or whose "name" is not its file's name) gives one error line and a client of
// its file's name, open and after the others: her level then says what is wrong.
std::vector<Client> ListClients(const std::string& assetsRoot);

// "A, B or C": the names, joined as a sentence lists them.
std::string InWords(const std::vector<std::string>& names);
