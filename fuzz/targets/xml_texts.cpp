// The XML text assets: every parser of the start-up load reads the same bytes as its file (messages,
// item definitions, cinemas, shop entries, map descriptions and monster chat lines).
#include "FuzzGame.h"
#include "FuzzTarget.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"

namespace {

using kro::Common::GameLoader;

void run(std::span<const uint8_t> bytes) {
    kro::Global::m_curLanguage = kro::res_Location_en;
    for (const char* path :
         {"xmlData/fuzz", "xmlData/cinema_en", "xmlData/ShopItem_en", "xmlData/mapdes", "xmlData/chatMsg_en"})
        fuzz::FuzzGame::plantText(path, bytes);
    GameLoader::MsgMap messages;
    GameLoader::ParserMsg(messages, "xmlData/fuzz", kro::res_Location_ch);
    std::vector<GameLoader::MsgMap> all;
    GameLoader::ParserAllLanguageMsg(all, "xmlData/fuzz");
    std::map<int32_t, std::shared_ptr<kro::Common::MaterialData>> items;
    GameLoader::ParserMaterials(items, "xmlData/fuzz");
    std::map<int32_t, kro::Common::CinemaData> cinemas;
    GameLoader::ParserCinema(cinemas);
    std::map<int32_t, kro::Common::ShopItem> shop;
    GameLoader::ParserShopItem(shop);
    std::map<int32_t, kro::Common::MapDes> maps;
    GameLoader::ParserMapMsg(maps);
    std::map<std::string, kro::Common::monsterChat, std::less<>> chat;
    GameLoader::ParserMonsterChatMsg(chat);
    fuzz::FuzzGame::forgetTexts();
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    xml_texts, (std::vector<std::string>{"assets/xmlData", "tests/data/xmlData"}), [] { fuzz::FuzzGame::engine(); },
    run);
