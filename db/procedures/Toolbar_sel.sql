-- The toolbar definitions of one application: the row id and the definition string.
CREATE PROCEDURE Toolbar_sel @app_name AS
SELECT Toolbars_Users.Id AS Id, Toolbars_Users.Toolbar_Info AS info
FROM Toolbars_Users
INNER JOIN Applications ON Applications.id = Toolbars_Users.App_Id
WHERE Applications.app_name = @app_name
ORDER BY Toolbars_Users.Id;
