#include "Players.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Flags.h"

namespace leaderboardgen {
namespace {

// A small generator of our own, so the same seed gives the same board with any library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    double Unit() { return double(Next() >> 11) / double(1ull << 53); }
    std::size_t Below(std::size_t n) { return std::size_t(Unit() * double(n)) % n; }

private:
    std::uint64_t state_;
};

// Given names people use as player names, by country; some in their own script.
const std::map<std::string, std::vector<std::string>>& NamesByCountry() {
    static const std::map<std::string, std::vector<std::string>> names = {
        {"UnitedStates",
         {"Ashley", "Tyler", "Jordan", "Megan", "Brandon", "Kayla", "Mason", "Chloe"}},
        {"UnitedKingdom",
         {"Oliver", "Amelia", "Harry", "Isla", "George", "Poppy", "Alfie", "Freya"}},
        {"China", {"王伟", "李娜", "张敏", "刘洋", "LiWei", "ChenJing", "小龙", "XiaoMing"}},
        {"Taiwan", {"陳怡君", "林志明", "黃雅婷", "張家豪", "WeiTing", "YuChen", "小美"}},
        {"France", {"Lucas", "Chloé", "Hugo", "Léa", "Théo", "Manon", "Camille", "Étienne"}},
        {"Germany", {"Lukas", "Lena", "Jonas", "Mia", "Felix", "Hannah", "Jürgen", "Anja"}},
        {"Italy", {"Giulia", "Marco", "Francesca", "Luca", "Chiara", "Matteo", "Sofia"}},
        {"Japan", {"さくら", "Haruto", "ゆい", "Sota", "Yuna", "けんた", "Riku", "Aoi"}},
        {"Korea", {"민준", "서연", "지호", "하은", "Minho", "Jisoo", "도윤"}},
        {"Brazil", {"João", "Ana", "Gabriel", "Larissa", "Pedro", "Beatriz", "Thiago"}},
        {"Portugal", {"Tiago", "Inês", "Rodrigo", "Mariana", "Duarte", "Leonor"}},
        {"Russia", {"Дмитрий", "Анна", "Sergei", "Olga", "Иван", "Katya", "Алексей"}},
        {"Spain", {"Javier", "Lucía", "Pablo", "María", "Álvaro", "Carmen", "Sergio"}},
        {"Mexico", {"Diego", "Valeria", "Santiago", "Ximena", "Emiliano", "Fernanda"}},
        {"Sweden", {"Erik", "Astrid", "Oskar", "Elsa", "Nils", "Maja", "Björn"}},
        {"Canada", {"Liam", "Emma", "Noah", "Olivia", "Étienne", "Zoé"}},
        {"Australia", {"Jack", "Charlotte", "Cooper", "Matilda", "Riley", "Ruby"}},
        {"India", {"Aarav", "Priya", "Rohan", "Ananya", "Vikram", "Isha", "Arjun"}},
        {"Netherlands", {"Daan", "Sanne", "Bram", "Fenna", "Joris", "Lotte"}},
        {"Poland", {"Jakub", "Zofia", "Kacper", "Łucja", "Wojtek", "Ola"}},
        {"Turkey", {"Emre", "Elif", "Burak", "Zeynep", "Mert", "Ayşe"}},
        {"Argentina", {"Mateo", "Martina", "Thiago", "Catalina", "Bautista"}},
        {"Norway", {"Magnus", "Ingrid", "Sindre", "Nora", "Eirik"}},
        {"Finland", {"Eero", "Aino", "Onni", "Siiri", "Veeti"}},
        {"Denmark", {"Mads", "Freja", "Emil", "Ida", "Rasmus"}},
        {"Ireland", {"Seán", "Aoife", "Cian", "Niamh", "Oisín"}},
        {"Ukraine", {"Олена", "Taras", "Оксана", "Bohdan", "Mykola"}},
        {"Austria", {"Florian", "Katharina", "Tobias", "Lisa"}},
        {"Belgium", {"Arthur", "Louise", "Milan", "Elise"}},
        {"Nigeria", {"Chinedu", "Amaka", "Tunde", "Ngozi", "Emeka"}},
        {"Egypt", {"Omar", "Nour", "Youssef", "Mariam", "Karim"}},
    };
    return names;
}

// How a player writes a name into a game: as it is, with a number, or as a handle.
std::string Handle(const std::string& name, Random& random) {
    switch (random.Below(6)) {
        case 0:
        case 1:
            return name;
        case 2:
            return name + std::to_string(random.Below(100));
        case 3:
            return name + "_" + std::to_string(1970 + random.Below(40));
        case 4:
            return name + std::to_string(random.Below(1000));
        default:
            return "x" + name + "x";
    }
}

// The score of the player at `rank` (0 = the best) of `count`: a few stars far ahead, a long
// middle that a player passes over a few hundred won levels, and a crowded bottom.
int ScoreAt(std::size_t rank, std::size_t count, Random& random) {
    double share = double(rank) / double(count);
    double jitter = 0.9 + 0.2 * random.Unit();
    if (rank < 20) return int(48000 * std::pow(0.88, double(rank)) * jitter);  // 48000 .. 4500
    if (share < 0.25) return int(4500 * std::pow(600.0 / 4500.0, (share - 0.01) / 0.24) * jitter);
    return std::max(1, int(600 * std::pow(1 - (share - 0.25) / 0.75, 1.6) * jitter));
}

}  // namespace

std::vector<MadeUpPlayer> MakePlayers(std::size_t count, std::uint64_t seed) {
    Random random(seed);
    const auto& countries = FlagCountries();
    const auto& names = NamesByCountry();
    std::vector<MadeUpPlayer> players;
    players.reserve(count);
    for (std::size_t rank = 0; rank < count; ++rank) {
        MadeUpPlayer p;
        p.country = countries[random.Below(countries.size())];
        const auto& pool = names.at(p.country);
        p.username = Handle(pool[random.Below(pool.size())], random);
        p.score = ScoreAt(rank, count, random);
        players.push_back(std::move(p));
    }
    // Stored in a shuffled order: the board's order comes from the scores alone.
    for (std::size_t i = players.size(); i > 1; --i)
        std::swap(players[i - 1], players[random.Below(i)]);
    return players;
}

}  // namespace leaderboardgen
