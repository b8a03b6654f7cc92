/*
 * Scans a folder for JSON files, turns each into a Client and sorts the result, so the folder's
 * contents alone decide which clients there are. Read still returns a client when a check fails,
 * which is why the name, art and order it falls back on are set before the text is read. Nothing
 * is kept between calls: each ListClients reads the disk again.
 */
#include "scenes/Clients.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kFolder = "characters";
constexpr long long kLastOrder = 1'000'000;

// Her order, art and lock from her file. A file that does not read still makes a client
// (her level then shows what is wrong with it), open and after the others.
Client Read(const std::filesystem::path& file) {
  Client out;
  out.name = file.stem().string();
  out.art = out.name;
  // Above kLastOrder, so a file without a usable order sorts even after one that asks for 5000000,
  // which is clamped to 1000000.
  out.order = INT_MAX;
  auto text = eng::files::ReadAll(file.string());
  // With exceptions off, a syntax error gives a discarded value and a missing text gives null.
  // Neither is an object, so the one check below catches both.
  const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  auto fail = [&](const std::string& why) {
    eng::Debug::LogError("Clients: " + file.string() + ": " + why + "; her card comes last, open");
    return out;
  };
  if (!j.is_object()) return fail(text ? "not a JSON object" : "unreadable");
  const auto n = j.find("name");
  if (n == j.end() || !n->is_string() || n->get<std::string>() != out.name)
    return fail("its \"name\" is not " + out.name);
  const auto art = j.find("art");
  if (art != j.end() && art->is_string()) out.art = art->get<std::string>();
  const auto order = j.find("order");
  if (order != j.end() && order->is_number_integer()) {
    out.order = static_cast<int>(std::clamp(order->get<long long>(), -kLastOrder, kLastOrder));
  }
  const auto locked = j.find("locked");
  out.locked = locked != j.end() && locked->is_boolean() && locked->get<bool>();
  return out;
}

}  // namespace

std::vector<Client> ListClients(const std::string& assetsRoot) {
  std::vector<Client> out;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(assetsRoot) / kFolder;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& p = entry.path();
    if (p.extension() != ".json") continue;
    out.push_back(Read(p));
  }
  if (ec) eng::Debug::LogError("Clients: no folder " + folder.string() + ": " + ec.message());
  // The folder is listed in no fixed order; the name breaks ties so that equal orders always come
  // out alike.
  std::sort(out.begin(), out.end(),
            [](const Client& a, const Client& b) { return a.order != b.order ? a.order < b.order : a.name < b.name; });
  return out;
}

std::string InWords(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Two names give "A or B" without a comma, one name stands alone, and an empty list gives an
    // empty text.
    if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
    out += names[i];
  }
  return out;
}
