/*
 * Defines shared global pointers and drops them together, the factory's last, so it is still held
 * while the others go.
 */
#include "pages/PageInterfaces.h"

std::shared_ptr<IEditorPageFactory> gPageFactory;
std::shared_ptr<IEditorPage> gActivePage;
std::shared_ptr<IEditActions> gEditActions;
std::shared_ptr<IFileActions> gFileActions;
std::shared_ptr<ISearchActions> gSearchActions;

void clearPageGlobals()
{
    gActivePage.reset();
    gEditActions.reset();
    gFileActions.reset();
    gSearchActions.reset();
    gPageFactory.reset();
}
