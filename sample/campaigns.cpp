// The 21 campaigns of the sample: units and airfields of May and June 1940, each flying
// the aircraft that its player type's skin folder stands for.
#include <stdexcept>

#include "common/campaign_data.h"
#include "common/campaign_dates.h"
#include "sample/sample.h"

namespace sample {

namespace {

// Type and base change on different days: second_type replaces first_type from day 30, while
// airfields is indexed by day_base_code minus 1, so the three names must stand in the order in
// which the unit uses them.
struct Unit {
  std::string_view slot;
  int first_type, second_type;
  std::string_view squadron;
  std::array<std::string_view, 3> airfields;
};

// Re-equipment on day 30 where the two types differ; every type has a PLANES position.
constexpr std::array<Unit, 21> units{{
    {"CareerGA", 16, 17, "I./JG 27", {"Moenchengladbach", "Saint-Trond", "Guise"}},
    {"CareerGB", 16, 18, "II./JG 26", {"Dortmund", "Chievres", "Saint-Omer"}},
    {"CareerGC", 19, 20, "I./ZG 26", {"Kirchhellen", "Charleville", "Laon-Athies"}},
    {"CareerGD", 27, 27, "I./StG 2", {"Cologne-Ostheim", "Guise", "Saint-Quentin"}},
    {"CareerGE", 28, 28, "II./KG 55", {"Giessen", "Mainz-Finthen", "Charleville"}},
    {"CareerGF", 25, 25, "III./KG 76", {"Nidda", "Cambrai", "Cormeilles"}},
    {"CareerGG", 22, 22, "I./JG 3", {"Hopsten", "Vitry-en-Artois", "Grandvilliers"}},
    {"CareerGH", 21, 21, "I./KG 51", {"Lechfeld", "Landsberg", "Dijon"}},
    {"CareerGI", 23, 23, "II./JG 53", {"Wiesbaden-Erbenheim", "Sedan", "Dijon-Longvic"}},
    {"CareerFA", 10, 14, "GC I/3", {"Wez-Thuisy", "Meaux-Esbly", "Pont-sur-Seine"}},
    {"CareerFB", 13, 13, "GC II/4", {"Xaffevillers", "Orconte", "Connantre"}},
    {"CareerFC", 14, 14, "GC II/1", {"Buc", "Chantilly-les-Aigles", "Etampes"}},
    {"CareerFD", 8, 8, "GB II/34", {"Nangis", "Montbard", "Avord"}},
    {"CareerFE", 10, 9, "GC II/3", {"Le Luc", "Brie-Comte-Robert", "Bourges"}},
    {"CareerFF", 9, 9, "GC II/7", {"Luxeuil", "Vitry-le-Francois", "Avignon"}},
    {"CareerFG", 0, 0, "ECN 1/13", {"Meaux", "Melun", "Chartres"}},
    {"CareerBA", 3, 3, "No. 85 Squadron RAF", {"Lille-Seclin", "Merville", "Debden"}},
    {"CareerBB", 4, 4, "5/III/3 Escadrille", {"Evere", "Aalter", "Chartres"}},
    {"CareerBC", 11, 11, "1/I/2 La Comete", {"Schaffen", "Beauvechain", "Nieuwkerken-Waas"}},
    {"CareerBD", 5, 5, "1e JaVA", {"De Kooy", "Bergen", "Ypenburg"}},
    {"CareerBE", 1, 1, "3e JaVA", {"Waalhaven", "Ypenburg", "Bergen"}},
}};

// Searched by type_code in aircraft_name; codes 6, 7, 24 and 26 have no row and get the fallback
// name there.
struct Aircraft {
  int type_code;
  std::string_view name;
};

// Distinct within the 8 characters that the re-equipment notice shows.
constexpr std::array<Aircraft, 25> aircraft{{
    {0, "Potez 631"},    {1, "Fokker G.I"}, {2, "Bf109E-3"},  {3, "Hurricane I"}, {4, "Battle"},
    {5, "Fokker D21"},   {8, "Amiot 143"},  {9, "MS 406"},    {10, "D.520"},      {11, "Gladiator"},
    {12, "Hurricane I"}, {13, "Hawk 75A"},  {14, "MB.152"},   {15, "Blenheim"},   {16, "Bf109E-3"},
    {17, "Bf109E-4"},    {18, "Bf109E-1"},  {19, "Bf110C-1"}, {20, "Bf110C-2"},   {21, "Ju 88A"},
    {22, "Bf109E-4"},    {23, "Bf109E-1"},  {25, "Do 17Z"},   {27, "Ju 87B"},     {28, "He 111H"},
}};

// Cuts as well as fills, so the result has exactly width characters: at width 12, "Bf109E-3" gains
// four spaces.
std::string padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

} // namespace

// The running index is the row's position counted from 1: CareerGA gets 1, CareerFA 10 and
// CareerBE 21, so reordering units renumbers the campaigns.
std::vector<CampaignProfile> shipped_campaigns() {
  std::vector<CampaignProfile> campaigns;
  int slot_index = 0;
  for (const Unit &u : units) {
    // Dereferenced without a test, so each slot name in units must be one that campaign_slot
    // knows.
    const auto slot = *common::campaign_data::campaign_slot(u.slot);
    campaigns.push_back(
        {std::string(u.slot),
         slot.side_code,
         slot.entry,
         ++slot_index,
         1,
         46,
         u.first_type,
         u.second_type,
         std::string(u.squadron),
         {std::string(u.airfields[0]), std::string(u.airfields[1]), std::string(u.airfields[2])}});
  }
  return campaigns;
}

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid. Names must match exactly, letter case included; an unknown one throws.
const CampaignProfile &shipped_campaign(std::string_view slot) {
  static const std::vector<CampaignProfile> campaigns = shipped_campaigns();
  for (const CampaignProfile &p : campaigns)
    if (p.slot == slot)
      return p;
  throw std::invalid_argument("no campaign slot " + std::string(slot));
}

// Day 30 is the first with the second type: CareerGA flies 16 on day 29 and 17 on day 30.
int day_player_type(const CampaignProfile &p, int k) {
  return k < 30 ? p.first_type : p.second_type;
}

// Day 15 is the last at base 1 and day 37 the last at base 2. The result must stay within 1 to 3,
// because day_location_name indexes the airfields with it.
int day_base_code(int k) { return k <= 15 ? 1 : k <= 37 ? 2 : 3; }

// Changes with the first move, on day 16, but not with the second, on day 38.
int day_location_marker(int k) { return k <= 15 ? 0 : 2; }

std::string day_location_name(const CampaignProfile &p, int k) {
  return p.airfields[day_base_code(k) - 1];
}

// Cycles through 1 to 5: day 5 gives 5 and day 6 gives 1 again. Days count from 1; day 0 would
// give 0.
int day_briefing_selector(int k) { return 1 + (k - 1) % 5; }

std::string aircraft_name(int type_code) {
  for (const Aircraft &a : aircraft)
    if (a.type_code == type_code)
      return std::string(a.name);
  return "Type " + std::to_string(type_code);
}

// Columns of 22, 12 and 22 characters leave 18 for the date text, which the outer call cuts or
// fills to make 74 in all.
std::string list_text(const CampaignProfile &p) {
  std::string first_day;
  common::campaign_dates::day_index_lookup(p.start_day, first_day);
  return padded(padded(p.squadron, 22) + padded(aircraft_name(p.first_type), 12) +
                    padded(p.airfields[0], 22) + first_day,
                74);
}

} // namespace sample
