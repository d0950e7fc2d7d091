#pragma once
// What the address register hands to start-up: the loading of the tax
// agency's catalogs as start-up's last step (MMain::Ganchos().CargaXmlAeat)
// and this area's windows as the register's entry points. The program calls
// parties::InstalaInicio() once, before MMain::Main().

namespace parties {

void InstalaInicio();

}  // namespace parties
