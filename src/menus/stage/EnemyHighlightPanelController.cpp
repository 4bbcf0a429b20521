/*
 * Fills one panel with either an enemy kind or a boss. Both paths switch "Information" on and set
 * which parts belong to the figure, then let the inherited Initialize fill the stat rows and
 * weapon blocks, and end with the texts or the item and skill cells. The widgets are reused for
 * the next figure, so each path also hides the named parts of the other kind.
 */
#include "menus/stage/EnemyHighlightPanelController.h"

#include "characters/CharacterModulesManager.h"
#include "data/actions/ActionConfiguration.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "players/BossData.h"

namespace halvorn {

void EnemyHighlightPanelController::Show(const EntityConfiguration& enemy) {
    Show();
    ShowPartsOf(/*isBoss=*/false);
    // Switched off before Initialize and not after it, which would also hide the right hand's
    // block that Initialize fills with the enemy's weapon.
    for (WeaponStats* block : {&*_leftWeaponStats, &*_rightWeaponStats, &*_droneStats})
        block->Root().SetActive(false);
    Initialize(enemy);
    SetShown("FigureDescription", !enemy.Description().IsEmpty());
    SetShown("EmptyStats", !enemy.WeaponForStats());
    Widget<UIText>(Owner(), "FigureName").SetText(enemy.Name().Get());
    Widget<UIText>(Owner(), "FigureDescription").SetText(enemy.Description().Get());
}

void EnemyHighlightPanelController::Show(const BossData& boss) {
    Show();
    ShowPartsOf(/*isBoss=*/true);
    SetShown("EmptyStats", false);
    Initialize(boss.Index());
    ShowItems(boss);
    ShowSkills(boss);
}

void EnemyHighlightPanelController::ShowPartsOf(bool isBoss) const {
    for (const char* part : {"BossName", "BossItems", "BossSkills"})
        SetShown(part, isBoss);
    for (const char* part : {"FigureName", "FigureDescription"})
        SetShown(part, !isBoss);
}

void EnemyHighlightPanelController::ShowItems(const BossData& boss) const {
    for (size_t i = 0; i < boss.Items().size(); ++i) {
        // The entry's index picks the cell, from "BossItems/Item0" on, so the layout needs one for
        // each index.
        SceneObject& cell = WidgetObject(Owner(), fmt::format("BossItems/Item{}", i));
        const ItemConfiguration* item = boss.Items()[i].Configuration();
        cell.SetActive(item != nullptr);
        if (!item)
            continue;
        const Color rarity = CharacterModulesManager::Instance()->RarityColors()[ToIndex(item->RarityType())];
        auto& picture = Widget<UIImage>(cell, "Picture");
        picture.SetSprite(item->Thumbnail());
        picture.SetBackdropColor(rarity);
        picture.SetOutlineColor(rarity);
    }
}

void EnemyHighlightPanelController::ShowSkills(const BossData& boss) const {
    for (size_t i = 0; i < boss.Equipment().size(); ++i) {
        SceneObject& cell = WidgetObject(Owner(), fmt::format("BossSkills/Skill{}", i));
        const CharacterModuleConfiguration* module = boss.Equipment()[i].Configuration();
        // A skill is pictured by its module's first action. An empty slot, a module without
        // actions and an action without an icon all end as null, which hides the cell.
        const Sprite* icon = module && !module->Actions().empty() ? module->Actions().front()->Icon() : nullptr;
        cell.SetActive(icon != nullptr);
        Widget<UIImage>(cell, "Picture").SetSprite(icon);
    }
}

} // namespace halvorn
