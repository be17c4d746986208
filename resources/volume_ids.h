#pragma once
// Control number of the volume dialog "CDVOL", shared by its template and procedure.
constexpr int IDC_VOLUMEBAR = 400;
