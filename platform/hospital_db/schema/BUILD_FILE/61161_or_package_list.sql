-- The package list of the operating room: each package's group (7: the operating room's packages)
-- and stored total gross, and the description its items are listed under.
ALTER TABLE BUILD_FILE..tbCoADmPackage ADD COLUMN PackageGroup INTEGER;
ALTER TABLE BUILD_FILE..tbCoADmPackage ADD COLUMN TotalGross MONEY;
ALTER TABLE BUILD_FILE..tbCoPackageItems ADD COLUMN Description TEXT;
